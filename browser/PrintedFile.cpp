#include "PrintedFile.h"

#include "FileOwner.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

// As deep as the system itself follows links.
constexpr int MaxLinkDepth = 40;

QString FollowLinks(const QString &name)
{
    QFileInfo file(name);
    for (int depth = 0; depth < MaxLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

std::filesystem::path NativePath(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}

// A new file beside `target`, of a name no other file has, made as any new
// file is (open to all, less the umask); empty when none can be made there.
QString MakePartial(const QString &target)
{
    static constexpr QStringView Letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target + u'.';
        for (int i = 0; i < 6; ++i)
            name += Letters[QRandomGenerator::global()->bounded(int(Letters.size()))];
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        const QFileInfo taken(name);
        if (!taken.exists() && !taken.isSymLink())
            return {};
    }
    return {};
}

} // namespace

PrintedFile::PrintedFile(const QString &chosen)
    : m_target(FollowLinks(chosen))
    , m_written(MakePartial(m_target))
{
    if (!m_written.isEmpty())
        return;
    // Opened to append, a file that was there is not emptied before the job
    // writes it.
    const bool existed = QFileInfo::exists(m_target);
    if (QFile target(m_target); target.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_written = m_target;
        m_direct = true;
        m_madeForJob = !existed;
    }
}

PrintedFile::~PrintedFile()
{
    if (!m_committed && !m_written.isEmpty() && (!m_direct || m_madeForJob))
        QFile::remove(m_written);
}

void PrintedFile::commit()
{
    m_committed = true;
    if (m_direct || m_written.isEmpty())
        return;
    const std::filesystem::path target = NativePath(m_target);
    const std::filesystem::path partial = NativePath(m_written);
    std::error_code unreadable;
    const std::filesystem::file_status replaced = std::filesystem::status(target, unreadable);
    if (std::filesystem::is_regular_file(replaced)) {
        // The owner first: a change of owner may clear mode bits.
        CopyOwner(m_target, m_written);
        std::error_code ignored;
        std::filesystem::permissions(partial, replaced.permissions(), ignored);
    }
    // Replaces a file of the chosen name in one step.
    std::error_code failed;
    std::filesystem::rename(partial, target, failed);
    if (failed)
        QFile::remove(m_written);
}
