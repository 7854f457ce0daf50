#include "screens/viewer/CardPicture.h"

#include <algorithm>
#include <cmath>

namespace brioluz {

std::shared_ptr<engine::Image> renderCard(engine::Renderer& renderer,
                                          const std::vector<const engine::Node*>& layers,
                                          const engine::Rect& square) {
    const engine::ContentArea& area = renderer.area();
    const engine::Point p0 = area.toPixels({square.x, square.y});
    const engine::Point p1 = area.toPixels({square.xMax(), square.yMax()});
    // The square's own pixels: its corner lands on the picture's, and a pixel it covers only in part is
    // left out, since a JPEG has nothing to show through it.
    const int width = static_cast<int>(std::floor(p1.x - p0.x + 1e-6));
    const int height = static_cast<int>(std::floor(p1.y - p0.y + 1e-6));
    if (width <= 0 || height <= 0) return nullptr;
    const double x0 = p0.x, y0 = p0.y;

    auto image = std::make_shared<engine::Image>(width, height);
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
