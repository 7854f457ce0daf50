#pragma once
// Reading the source pictures (JPEG, PNG, WebP) and writing the app's JPEG and PNG files.

#include <optional>
#include <string>

#include <cairo.h>

#include "Raster.h"

namespace assets {

// The picture in a JPEG, PNG or WebP file (chosen by its extension), transparent parts laid over black.
// Nothing, with one console line, when it cannot be decoded.
std::optional<Image8> decodePicture(const std::string& path);

// Baseline JPEG bytes at the given quality, 4:2:0 chroma, accurate DCT: the same pixels always give the
// same bytes.
std::optional<std::string> encodeJpeg(const Raster& raster, int quality);

// The decoded pixels of JPEG bytes.
std::optional<Image8> decodeJpeg(const std::string& bytes);

// PNG bytes of a cairo image surface (alpha kept).
std::optional<std::string> encodePng(cairo_surface_t* surface);

}  // namespace assets
