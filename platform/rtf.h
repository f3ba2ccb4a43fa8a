#pragma once
// Reading rich text (RTF) and plain text into a text document for the rich-text viewer.
// Platform-internal: this header may be included only by code inside platform/.
#include <QByteArray>
#include <QTextDocument>

namespace vardomix {

// Replaces the document's content with the RTF text. Groups, paragraphs and line breaks,
// tabs, bold, italic, underline, sizes (half-points), colours from the colour table, font
// names, code page 1252 escapes, Unicode escapes with their skip counts, the special
// characters (\~ \- \_), paragraph alignment and table rows (cells separated by tabs) are
// read; pictures, objects and ignorable destinations are skipped, unknown control words are
// ignored and unbalanced braces are tolerated. False (document left empty) when the data
// does not start like RTF ("{\rtf").
bool carica_rtf(QTextDocument& documento, const QByteArray& rtf);
// Replaces the document's content with plain text in code page 1252 (CR LF, LF or CR end a
// line). Always true.
bool carica_testo_semplice(QTextDocument& documento, const QByteArray& cp1252);

}  // namespace vardomix
