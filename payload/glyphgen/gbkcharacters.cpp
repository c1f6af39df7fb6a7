#include "payload/glyphgen/gbkcharacters.h"

#include <QList>
#include <QString>

namespace lw::glyphgen {

namespace {

// The converter maps empty and user-defined codes to the Private Use Area.
bool IsPrivateUse(char32_t c)
{
    return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

// Codes of the GB 18030 additions that the converter still maps to the Private Use Area, with
// the characters that GB 18030-2005 gives them as their standard form (the 2022 edition
// maps the BMP ones so); the six outside the BMP stay blank when the font lacks them.
struct Remap
{
    uint16_t code;
    char32_t character;
};
constexpr Remap Gb18030StandardForms[] = {
    {0xFE51, 0x20087}, {0xFE52, 0x20089}, {0xFE53, 0x200CC}, {0xFE59, 0x9FB4},
    {0xFE61, 0x9FB5},  {0xFE66, 0x9FB6},  {0xFE67, 0x9FB7},  {0xFE6C, 0x215D7},
    {0xFE6D, 0x9FB8},  {0xFE76, 0x2298F}, {0xFE7E, 0x9FB9},  {0xFE90, 0x9FBA},
    {0xFE91, 0x241FE}, {0xFEA0, 0x9FBB},
};

} // namespace

GbkCharacters::GbkCharacters()
    : mGbk("GBK", QStringDecoder::Flag::Stateless)
    , mGb18030("GB18030", QStringDecoder::Flag::Stateless)
{
}

bool GbkCharacters::isValid() const
{
    return mGbk.isValid() && mGb18030.isValid();
}

bool GbkCharacters::IsGb18030Addition(uint8_t lead, uint8_t trail)
{
    const unsigned code = unsigned(lead) << 8 | trail;
    return code == 0xA8BC || code == 0xA8BF || (code >= 0xA989 && code <= 0xA995)
           || (code >= 0xA9F0 && code <= 0xA9F4) || (code >= 0xFE50 && code <= 0xFE7E)
           || (code >= 0xFE80 && code <= 0xFEA0);
}

char32_t GbkCharacters::decode(QStringDecoder &decoder, uint8_t lead, uint8_t trail)
{
    const char bytes[2] = {char(lead), char(trail)};
    const QString text = decoder.decode(QByteArrayView(bytes, 2));
    decoder.resetState();
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || characters[0] == 0xFFFD || characters[0] < 0x20)
        return 0;
    return characters[0];
}

char32_t GbkCharacters::character(uint8_t lead, uint8_t trail)
{
    if (trail == 0x7F || (lead == 0xA1 && trail == 0xA1))
        return 0;
    if (!IsGb18030Addition(lead, trail)) {
        const char32_t c = decode(mGbk, lead, trail);
        return IsPrivateUse(c) ? 0 : c;
    }
    char32_t c = decode(mGb18030, lead, trail);
    if (IsPrivateUse(c)) {
        const uint16_t code = uint16_t(lead << 8 | trail);
        c = 0;
        for (const Remap &remap : Gb18030StandardForms) {
            if (remap.code == code)
                c = remap.character;
        }
    }
    return c;
}

} // namespace lw::glyphgen
