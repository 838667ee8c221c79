#include "LookupData.h"

#include <filesystem>
#include <fstream>

namespace lookup {

namespace {

// Only a plain file is read (reading a folder throws); a read that fails half-way keeps what came
// before it (the stream sets its bad bit rather than throwing).
std::string ReadFile(const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

TLookupData LoadLookupData(const std::string& folder) {
    TLookupData data;
    data.tlds = TTldTable::Parse(ReadFile(folder, TldWhoisFile));
    data.rdapExtra = TRdapExtraTable::Parse(ReadFile(folder, RdapExtraFile));
    data.numbers = TNumberWhoisTable::Parse(ReadFile(folder, NumberWhoisFile));
    data.wording = TWordingTable::Parse(ReadFile(folder, WhoisWordingFile));
    data.encodings = TEncodingTable::Parse(ReadFile(folder, WhoisEncodingFile));
    return data;
}

} // namespace lookup
