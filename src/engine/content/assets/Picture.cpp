/*
 * Moves a picture's pixels between memory and PNG files, always as four bytes per pixel, and turns
 * failures into a ContentError that names the file.
 */
#include "engine/content/assets/Picture.h"

#include "engine/content/ContentError.h"
#include "engine/platform/Files.h"

#include <cstring>
#include <memory>
#include <stb_image.h>
#include <stb_image_write.h>

namespace Torvane {

void Picture::Resize(int newWidth, int newHeight, Pixel fill) {
    width = newWidth;
    height = newHeight;
    pixels.assign(size_t(width) * height, fill);
}

void Picture::ReadPng(const std::filesystem::path& file) {
    int columns = 0, rows = 0;
    // Asks for four channels whatever the file holds, so that the rows match Pixel and can be
    // copied in one block. The pointer frees the decoder's memory on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load(file.c_str(), &columns, &rows, nullptr, sizeof(Pixel)), stbi_image_free);
    if (!decoded) throw ContentError(file.string() + ": not a readable picture");
    Resize(columns, rows);
    std::memcpy(static_cast<void*>(pixels.data()), decoded.get(), pixels.size() * sizeof(Pixel));
}

void Picture::WritePng(const std::filesystem::path& file) const {
    std::string bytes;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    // Encodes into memory first, so a failed encoding never reaches the file.
    if (pixels.empty() || !stbi_write_png_to_func(append, &bytes, width, height, sizeof(Pixel), pixels.data(), 0) ||
        !Files::WriteAtomically(file, bytes))
        throw ContentError(file.string() + ": cannot write the picture");
}

} // namespace Torvane
