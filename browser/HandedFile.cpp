#include "HandedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>

namespace {

// Programs, installers and launchers of Windows and of this desktop, and
// scripts that a handler may run.
const QSet<QString> Programs{
    u"exe"_qs, u"com"_qs, u"scr"_qs, u"pif"_qs, u"msi"_qs, u"msp"_qs, u"bat"_qs, u"cmd"_qs, u"vbs"_qs,
    u"vbe"_qs, u"js"_qs, u"jse"_qs, u"wsf"_qs, u"wsh"_qs, u"hta"_qs, u"cpl"_qs, u"lnk"_qs, u"url"_qs,
    u"reg"_qs, u"ps1"_qs, u"application"_qs, u"desktop"_qs, u"sh"_qs, u"bash"_qs, u"csh"_qs, u"ksh"_qs,
    u"zsh"_qs, u"run"_qs, u"bin"_qs, u"py"_qs, u"pyc"_qs, u"pl"_qs, u"rb"_qs, u"jar"_qs, u"jnlp"_qs,
    u"appimage"_qs, u"apk"_qs, u"deb"_qs, u"rpm"_qs, u"flatpakref"_qs, u"flatpakrepo"_qs, u"snap"_qs,
};

// Playlists and the players' link files: the desktop's player follows them
// wherever they lead, to the network too.
const QSet<QString> Playlists{
    u"asx"_qs, u"wax"_qs, u"wvx"_qs, u"wmx"_qs, u"wpl"_qs, u"ram"_qs, u"rmm"_qs, u"smil"_qs, u"smi"_qs,
    u"m3u"_qs, u"m3u8"_qs, u"pls"_qs, u"xspf"_qs, u"qtl"_qs,
};

const QSet<QString> Documents{
    // PDF and the like
    u"pdf"_qs, u"xps"_qs, u"oxps"_qs, u"djvu"_qs, u"epub"_qs, u"caj"_qs, u"kdh"_qs, u"nh"_qs, u"pdg"_qs,
    // office documents
    u"doc"_qs, u"docx"_qs, u"dot"_qs, u"dotx"_qs, u"rtf"_qs, u"wps"_qs, u"wpt"_qs, u"xls"_qs, u"xlsx"_qs,
    u"xlt"_qs, u"et"_qs, u"csv"_qs, u"ppt"_qs, u"pptx"_qs, u"pps"_qs, u"ppsx"_qs, u"pot"_qs, u"dps"_qs,
    u"odt"_qs, u"ods"_qs, u"odp"_qs, u"odg"_qs, u"vsd"_qs,
    // text and help
    u"txt"_qs, u"log"_qs, u"nfo"_qs, u"chm"_qs, u"hlp"_qs,
    // pictures
    u"jpg"_qs, u"jpeg"_qs, u"jpe"_qs, u"png"_qs, u"gif"_qs, u"bmp"_qs, u"tif"_qs, u"tiff"_qs, u"webp"_qs,
    u"svg"_qs, u"ico"_qs,
    // sound and film
    u"mp3"_qs, u"wav"_qs, u"wma"_qs, u"mid"_qs, u"midi"_qs, u"rmi"_qs, u"aac"_qs, u"m4a"_qs, u"ogg"_qs,
    u"oga"_qs, u"flac"_qs, u"ape"_qs, u"amr"_qs, u"au"_qs, u"ra"_qs, u"rm"_qs, u"rmvb"_qs, u"asf"_qs,
    u"wmv"_qs, u"avi"_qs, u"mpg"_qs, u"mpeg"_qs, u"mpe"_qs, u"m1v"_qs, u"m2v"_qs, u"vob"_qs, u"dat"_qs,
    u"mp4"_qs, u"m4v"_qs, u"mov"_qs, u"qt"_qs, u"flv"_qs, u"f4v"_qs, u"swf"_qs, u"mkv"_qs, u"webm"_qs,
    u"ogv"_qs, u"3gp"_qs,
    // archives
    u"zip"_qs, u"rar"_qs, u"7z"_qs, u"gz"_qs, u"tgz"_qs, u"bz2"_qs, u"tbz2"_qs, u"xz"_qs, u"txz"_qs,
    u"tar"_qs, u"cab"_qs, u"arj"_qs, u"lzh"_qs,
};

// The first bytes of a program this system runs: a binary, or a script
// that names its interpreter.
bool StartsAsProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return start.startsWith("\x7f" "ELF") || start.startsWith("#!");
}

} // namespace

HandedFile JudgeHandedFile(const QString &path)
{
    const QFileInfo file(path);
    const QString type = file.suffix().toLower();
    if (Programs.contains(type) || Playlists.contains(type))
        return HandedFile::Program;
    const bool there = file.isFile();
    if (there && StartsAsProgram(path))
        return HandedFile::Program;
    if (Documents.contains(type))
        return HandedFile::Document;
    if (there && (file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
        return HandedFile::Program;
    return HandedFile::Unknown;
}
