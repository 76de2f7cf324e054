#pragma once
// What the files of the printed-column editor (frmEditColumns*.cpp) share; nothing else includes
// it: the error source of its procedures, the captions of the column kinds and the column
// elements of a template.
#include "platform/xml/XmlDocument.h"

#include <QString>

#include <optional>
#include <string>

namespace vantrel::templateeditors::editColumns {

// "Vantrel.frmEditColumns." and the procedure's name, as the error texts name it.
std::string sourceOf(const char* procedure);
// The caption of the column kind `code`, as the available list shows it.
QString captionOf(int code);
// The kind code of a column element, nothing when its columntype is no whole number.
std::optional<int> codeOf(const xml::Element& column);
// The template's columns element.
xml::Element columnsOf(const xml::Document& doc);

} // namespace vantrel::templateeditors::editColumns
