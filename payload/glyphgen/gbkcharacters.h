#pragma once

#include <QStringDecoder>

#include <cstdint>

namespace lw::glyphgen {

// The character that each double-byte GBK code stands for, as the glyph table shows it.
class GbkCharacters
{
public:
    GbkCharacters();
    bool isValid() const;
    // The character of lead, trail, or 0 when the code has none (empty, user-defined or
    // invalid codes, trail 0x7F) or is the ideographic space, which the table leaves blank.
    char32_t character(uint8_t lead, uint8_t trail);

    // The 100 codes that code page 936 leaves empty and GB 18030 fills.
    static bool IsGb18030Addition(uint8_t lead, uint8_t trail);

private:
    char32_t decode(QStringDecoder &decoder, uint8_t lead, uint8_t trail);

    QStringDecoder mGbk;
    QStringDecoder mGb18030;
};

} // namespace lw::glyphgen
