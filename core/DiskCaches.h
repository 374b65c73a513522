#pragma once

// The program keeps nothing on disk, and neither may the libraries below it:
// Qt's shader cache is turned off, and so is Mesa's, which Mesa keeps under
// the home of the account in the password database whatever HOME says (the
// web engine's processes inherit the setting); Qt's own settings, which its
// file chooser writes, have nowhere to go. Call before the application object
// exists.
void KeepCachesOffDisk();
