// Finishes the engine image: the linked code and data, the cartridge header filled in, padded
// with zeros to exactly the size the glyph table's address requires. Fails when they do not fit.
//
//   leafwork_make_main <engine binary> <MAIN>

#include "engine/common/booklayout.h"
#include "payload/cartridgeheader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: leafwork_make_main <engine binary> <MAIN>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "leafwork_make_main: cannot read %s\n", argv[1]);
        return 1;
    }
    // The whole binary is read into memory. A short image, including an empty one, is rejected by
    // the checks below.
    std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t used = image.size();
    // This check comes before the padding, so it sees the code and data size and can say by how
    // many bytes the image is too large.
    if (used > lw::layout::EngineImageSize) {
        std::fprintf(stderr, "leafwork_make_main: the engine's code and data take %zu bytes, %zu more than the %u of the engine image\n",
                     used, used - lw::layout::EngineImageSize, unsigned(lw::layout::EngineImageSize));
        return 1;
    }
    if (used < lw::StartCodeOffset) {
        std::fprintf(stderr, "leafwork_make_main: %s holds no start code\n", argv[1]);
        return 1;
    }
    // The first four bytes are assembled as a little-endian word and must equal
    // lw::BranchToStartCode.
    const uint32_t firstWord = uint32_t(image[0]) | uint32_t(image[1]) << 8 | uint32_t(image[2]) << 16
                               | uint32_t(image[3]) << 24;
    if (firstWord != lw::BranchToStartCode) {
        std::fprintf(stderr, "leafwork_make_main: the image does not open with a branch to its start code\n");
        return 1;
    }
    // The image is padded with zeros to exactly EngineImageSize before the header is filled, so
    // FillCartridgeHeader works on the final image.
    image.resize(lw::layout::EngineImageSize, 0);
    lw::FillCartridgeHeader(image);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
    out.close();
    // The stream is checked after close, so a failure while flushing the last bytes is reported as
    // well.
    if (!out) {
        std::fprintf(stderr, "leafwork_make_main: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("Engine image MAIN: %zu bytes of code and data, %zu of %u bytes free\n", used,
                lw::layout::EngineImageSize - used, unsigned(lw::layout::EngineImageSize));
    return 0;
}
