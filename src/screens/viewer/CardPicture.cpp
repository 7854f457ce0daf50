#include "screens/viewer/CardPicture.h"

#include <algorithm>
#include <cmath>

namespace brioluz {

std::shared_ptr<engine::Image> renderCard(engine::Renderer& renderer,
                                          const std::vector<const engine::Node*>& layers) {
    const engine::ContentArea& area = renderer.area();
    engine::Rect covered = engine::Rect::nothing();
    for (const engine::Node* layer : layers)
        if (layer) covered = covered.united(layer->contentBounds());
    const engine::Point p0 = area.toPixels({covered.x, covered.y});
    const engine::Point p1 = area.toPixels({covered.xMax(), covered.yMax()});
    // Whole pixels: the edges that are cut go outwards, but never past the screen.
    const int x0 = std::max(0, static_cast<int>(std::floor(p0.x + 1e-6)));
    const int y0 = std::max(0, static_cast<int>(std::floor(p0.y + 1e-6)));
    const int x1 = std::min(area.pixelWidth, static_cast<int>(std::ceil(p1.x - 1e-6)));
    const int y1 = std::min(area.pixelHeight, static_cast<int>(std::ceil(p1.y - 1e-6)));
    if (covered.width <= 0 || covered.height <= 0 || x1 <= x0 || y1 <= y0) return nullptr;

    auto image = std::make_shared<engine::Image>(x1 - x0, y1 - y0);
    cairo_t* cr = cairo_create(image->surface());
    for (const engine::Node* layer : layers) {
        if (!layer) continue;
        engine::Matrix m = engine::Matrix::translation(-x0, -y0) * area.contentToPixels();
        if (layer->parent()) m = m * layer->parent()->contentTransform();
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &cm);
        renderer.draw(cr, *layer);
    }
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    return image;
}

}  // namespace brioluz
