#pragma once

class QString;
class QUrl;

// Whether an address is a Flash movie beside the pages (`.swf` in any letter
// case), which a link or a new window may open on its own.
bool IsLocalFlashMovie(const QUrl &url);

// A page that plays the movie at `url` over the whole of its window, as the
// plug-in played a movie opened on its own; its address is the movie's.
QString FlashMoviePage(const QUrl &url);

// A script for the top page that asks it to show the movie at `url` in the
// frame that was to open it: the frame itself would take the movie for a
// download.
QString FramedMovieRequest(const QUrl &url);
