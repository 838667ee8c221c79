/*
 * UTF-8 goes to UTF-16 first, then through the code page 932 encoder.
 */
#include "SjisText.h"

#include "Cp932.h"

#include <QString>

std::string SjisText(std::string_view utf8, bool* lacking) {
    return ScreenToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                         lacking);
}
