#pragma once

// Every text on screen is Simplified Chinese, whatever the desktop's
// language: the program's readers read Chinese, as the Chinese Windows the
// courses were made for did. Qt's own texts (the print dialog, the file
// chooser, the buttons of a message box) come from Qt's translations, and
// stay English where they are not installed; the choosers are Qt's own, not
// the desktop's. The web engine takes its locale (its own pages, bubbles and
// pickers) from the default locale when it starts. Call after the
// application object is made, before the first window.
void UseChineseTexts();
