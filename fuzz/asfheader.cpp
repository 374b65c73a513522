// Feeds the reader of Windows Media (ASF) headers any bytes, as a course's
// film file may hold them, and checks what it gives back: the header's size
// is 0 or within the reader's bound; the film's length is a finite number
// of seconds, never below 0; its commands and markers come in time order,
// at finite times, never before the film's start; and a plan made of the
// header names a stream type exactly where it is playable, with a picture
// only where the header has one. Reading the header again from a copy that
// ends where the header says it ends gives the same. fuzz/run builds and
// runs it.
#include "AsfHeader.h"
#include "PlaybackPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_asfheader: %s\n", what);
    std::abort();
}

bool Finite(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0;
}

template <typename Entries> bool InTimeOrder(const Entries &entries)
{
    return std::is_sorted(entries.cbegin(), entries.cend(), [](const auto &a, const auto &b) { return a.time < b.time; })
        && std::all_of(entries.cbegin(), entries.cend(), [](const auto &entry) { return Finite(entry.time); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint64 headerSize = AsfHeaderSize(file.first(qMin<qsizetype>(file.size(), 24)));
    if (headerSize < 0 || headerSize > 4 * 1024 * 1024)
        fail("a header size out of its bound");

    const AsfFilm film = ReadAsfFilm(file);
    if (!Finite(film.duration))
        fail("a length that is no number of seconds");
    const AsfTimeline timeline = ReadAsfTimeline(file);
    if (!InTimeOrder(timeline.commands) || !InTimeOrder(timeline.markers))
        fail("commands or markers out of time order");

    const PlaybackPlan plan = PlanAsfPlayback(file);
    if (plan.playable == plan.mimeType.isEmpty() || plan.playable == plan.output.isEmpty())
        fail("a plan whose stream type or arguments do not match whether it plays");
    const bool picture = std::any_of(film.streams.cbegin(), film.streams.cend(), [](const AsfStream &stream) { return stream.picture; });
    if (plan.hasVideo && !picture)
        fail("a plan with a picture that the header does not have");

    if (headerSize > 0 && headerSize <= file.size()) {
        const QByteArray header = file.first(headerSize);
        const AsfFilm again = ReadAsfFilm(header);
        if (again.duration != film.duration || again.streams.size() != film.streams.size())
            fail("a film that changes with what follows its header");
        if (ReadAsfTimeline(header).commands.size() != timeline.commands.size())
            fail("commands that change with what follows the header");
    }
    return 0;
}
