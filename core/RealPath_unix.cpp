#include "RealPath.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>

RealPath ResolveRealPath(const QByteArray &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    if (real)
        return {RealPath::Found, QByteArray(real.get())};
    if (errno != ENOENT && errno != ENOTDIR)
        return {};
    // A link whose target is missing is there, and may lead anywhere once
    // its target is made.
    struct stat info = {};
    if (::lstat(path.constData(), &info) == 0)
        return {};
    return {RealPath::Missing, {}};
}
