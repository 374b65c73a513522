/*
 * Collects the item texts of the tree widget TreeView1 from a Qt Designer form, in document order.
 * One pass over the XML keeps track of whether it is in the tree, in an item and in a "text"
 * property, and takes a string only when all three hold.
 */
#include "TreeCaptions.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

QStringList TreeCaptionsOfForm(const QByteArray &form)
{
    QStringList captions;
    QXmlStreamReader xml(form);
    // The tree widget holds no widgets, so its own end ends it.
    bool inTree = false;
    // A count, not a flag, because items nest. Column headings have "text" properties too, but at
    // depth 0, so they are skipped.
    int itemDepth = 0;
    bool inText = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"widget")
                inTree = xml.attributes().value(u"name"_s) == u"TreeView1";
            else if (inTree && xml.name() == u"item")
                ++itemDepth;
            else if (itemDepth > 0 && xml.name() == u"property")
                inText = xml.attributes().value(u"name"_s) == u"text";
            else if (inText && xml.name() == u"string")
                captions << xml.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"widget")
                inTree = false;
            else if (inTree && xml.name() == u"item")
                --itemDepth;
            else if (xml.name() == u"property")
                inText = false;
            break;
        default:
            break;
        }
    }
    // A malformed form gives no captions at all, not the part read before the error.
    return xml.hasError() ? QStringList() : captions;
}

QStringList TreeCaptions()
{
    QFile form(u":/linkcheck/Unit1.ui"_s);
    return form.open(QIODevice::ReadOnly) ? TreeCaptionsOfForm(form.readAll()) : QStringList();
}
