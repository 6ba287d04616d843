// Tiles PNG pictures into one contact sheet: each picture is shrunk by a whole factor, laid out in rows
// of a fixed count, and labelled in its top-left corner with a number drawn from a built-in digit font.
//
//   tile_sheet OUT.png COLUMNS SHRINK LABEL=IN.png [LABEL=IN.png ...]
//
// A picture that cannot be read leaves a dark red tile and a message; the sheet is written anyway.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string label;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // empty when it could not be read
};

// 3 × 5 digit glyphs, one row per entry, bit 2 = left column.
const unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void Fill(std::vector<unsigned char>& sheet, int sheetWidth, int x0, int y0, int w, int h, unsigned char r,
          unsigned char g, unsigned char b) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            unsigned char* p = &sheet[(static_cast<std::size_t>(y) * sheetWidth + x) * 3];
            p[0] = r, p[1] = g, p[2] = b;
        }
}

/// Draws `text`'s digits (others are skipped) on a dark plate at (x0, y0), `dot` pixels per font pixel.
void Label(std::vector<unsigned char>& sheet, int sheetWidth, int x0, int y0, const std::string& text, int dot) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return;
    const int advance = 4 * dot;
    Fill(sheet, sheetWidth, x0, y0, static_cast<int>(digits.size()) * advance + dot, 7 * dot, 20, 20, 24);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const unsigned char* glyph = kDigits[digits[i] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row] & (4 >> col))
                    Fill(sheet, sheetWidth, x0 + dot + static_cast<int>(i) * advance + col * dot, y0 + dot + row * dot,
                         dot, dot, 255, 255, 255);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS SHRINK LABEL=IN.png...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::max(1, std::atoi(argv[2]));
    const int shrink = std::max(1, std::atoi(argv[3]));
    std::vector<Picture> pictures;
    int cellWidth = 0, cellHeight = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t eq = arg.find('=');
        Picture picture;
        picture.label = eq == std::string::npos ? std::string() : arg.substr(0, eq);
        const std::string path = eq == std::string::npos ? arg : arg.substr(eq + 1);
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (data == nullptr) {
            std::fprintf(stderr, "tile_sheet: %s could not be read: %s\n", path.c_str(), stbi_failure_reason());
        } else {
            picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
            cellWidth = std::max(cellWidth, picture.width / shrink);
            cellHeight = std::max(cellHeight, picture.height / shrink);
        }
        pictures.push_back(std::move(picture));
    }
    if (cellWidth == 0) {
        std::fprintf(stderr, "tile_sheet: no picture could be read\n");
        return 1;
    }
    const int gap = 4;
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    const int sheetWidth = columns * (cellWidth + gap) + gap;
    const int sheetHeight = rows * (cellHeight + gap) + gap;
    std::vector<unsigned char> sheet(static_cast<std::size_t>(sheetWidth) * sheetHeight * 3, 40);
    for (int n = 0; n < count; ++n) {
        const Picture& picture = pictures[static_cast<std::size_t>(n)];
        const int x0 = gap + (n % columns) * (cellWidth + gap);
        const int y0 = gap + (n / columns) * (cellHeight + gap);
        if (picture.rgb.empty()) {
            Fill(sheet, sheetWidth, x0, y0, cellWidth, cellHeight, 90, 16, 16);
        } else {
            // Box filter: each sheet pixel is the mean of a shrink × shrink square.
            const int w = picture.width / shrink, h = picture.height / shrink;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int sum[3] = {0, 0, 0};
                    for (int dy = 0; dy < shrink; ++dy)
                        for (int dx = 0; dx < shrink; ++dx) {
                            const unsigned char* p =
                                &picture.rgb[(static_cast<std::size_t>(y * shrink + dy) * picture.width + x * shrink + dx) * 3];
                            for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        }
                    unsigned char* q = &sheet[(static_cast<std::size_t>(y0 + y) * sheetWidth + x0 + x) * 3];
                    for (int c = 0; c < 3; ++c) q[c] = static_cast<unsigned char>(sum[c] / (shrink * shrink));
                }
        }
        Label(sheet, sheetWidth, x0 + 2, y0 + 2, picture.label, 3);
    }
    if (!stbi_write_png(out.c_str(), sheetWidth, sheetHeight, 3, sheet.data(), sheetWidth * 3)) {
        std::fprintf(stderr, "tile_sheet: %s could not be written\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d pictures, %d x %d\n", out.c_str(), count, sheetWidth, sheetHeight);
    return 0;
}
