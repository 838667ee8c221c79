#include "Utf8Text.h"

#include "Cp932.h"

std::string Cp932ToUtf8(std::string_view text) {
    return Cp932ToScreen(text).toStdString();
}
