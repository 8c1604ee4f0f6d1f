#pragma once

#include <string>

// The text of an id in a language, read in place from the built tables. An id or language
// outside the tables, or a slot past a language's texts, gives the empty text.
const std::string& localizedText(int id, int lang);
