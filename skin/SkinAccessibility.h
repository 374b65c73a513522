#pragma once

// Makes the skin's own controls known to screen readers: the title-bar
// buttons that the frame paints, and the picture as a link. Safe to call
// more than once; each skin control calls it before it can be asked for.
void InstallSkinAccessibility();
