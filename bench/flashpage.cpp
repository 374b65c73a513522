// Lays out the pages of the Flash benchmark in a courseware folder's data/:
// the course page holds one movie over the whole window, whose stage is the
// benchmark's colour, so that its first drawn frame can be seen in the
// screen's pixels; by-hand.htm is the same page with the player's loader
// added by hand, as a course maker would for a bare web view, told to start
// at once as the program tells it. The tree's guide and contact pages, and
// by-hand-2.htm and by-hand-3.htm, hold movies of NextColours, for the
// benchmark of the next Flash page (bench/nextflash.cpp).
//   bench_flashpage DATA_FOLDER RRGGBB
#include "NextColours.h"
#include "SwfMovie.h"

#include <QColor>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray Page(const QByteArray &head, const QByteArray &movie)
{
    return "<html><head><title>Flash</title>" + head
        + "<style>html, body { margin: 0; height: 100%; overflow: hidden } embed { display: block }</style></head>"
          "<body><embed src=\"" + movie + "\" width=\"100%\" height=\"100%\"></body></html>";
}

const QByteArray ByHand = "<script>window.RufflePlayer = {config: {autoplay: 'on', unmuteOverlay: 'hidden',"
                          " splashScreen: false}};</script><script src=\"ruffle/ruffle.js\"></script>";

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_flashpage DATA_FOLDER RRGGBB\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QColor colour(u'#' + QString::fromLatin1(argv[2]));
    const bool written = Write(data.filePath(u"movie.swf"_qs), SwfMovie(colour, {1280, 800}))
        && Write(data.filePath(u"movie-2.swf"_qs), SwfMovie(QColor(NextColours[0]), {1280, 800}))
        && Write(data.filePath(u"movie-3.swf"_qs), SwfMovie(QColor(NextColours[1]), {1280, 800}))
        && Write(data.filePath(u"课程资料.htm"_qs), Page({}, "movie.swf"))
        && Write(data.filePath(u"报考指南.htm"_qs), Page({}, "movie-2.swf"))
        && Write(data.filePath(u"联系我们.htm"_qs), Page({}, "movie-3.swf"))
        && Write(data.filePath(u"by-hand.htm"_qs), Page(ByHand, "movie.swf"))
        && Write(data.filePath(u"by-hand-2.htm"_qs), Page(ByHand, "movie-2.swf"))
        && Write(data.filePath(u"by-hand-3.htm"_qs), Page(ByHand, "movie-3.swf"));
    if (!written) {
        std::fprintf(stderr, "bench_flashpage: cannot write the pages\n");
        return 1;
    }
    return 0;
}
