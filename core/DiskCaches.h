#pragma once

// The program keeps nothing on disk, and neither may the libraries below it:
// Qt's shader cache is turned off, and so is Mesa's, which Mesa keeps under
// the home of the account in the password database whatever HOME says. The
// web engine's processes inherit the setting. Call before the application
// object exists.
void KeepCachesOffDisk();
