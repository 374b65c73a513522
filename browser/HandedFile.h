#pragma once

class QString;

// What a page may hand to the desktop of the course's own files. A course
// gives its reader documents to open beside its pages: PDF, office
// documents, pictures, sound and film, text, help files and archives. A
// program, a launcher or a playlist (whose player would go to the network)
// is never handed over from a page, whatever the desktop would do with it,
// as the old browser asked before it ran a program from a page.
enum class HandedFile {
    Document,
    Program,
    // A type the program does not know: handed to nobody.
    Unknown,
};

// Judges the file at `path` by its name, and, where it is there, by its
// first bytes (a program named as a document is a program) and its mode: a
// file of no document type that may be run is a program. A document with an
// execute bit stays a document: discs and memory sticks give every file one.
HandedFile JudgeHandedFile(const QString &path);
