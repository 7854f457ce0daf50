// The other unit defining shelf::Row: the same name with another layout.
#include <string>

namespace shelf {
struct Row {
    std::string text;
    long id;
};
int rowWeight(const Row& row);
}  // namespace shelf

int secondUnitWeight(int id) {
    return shelf::rowWeight(shelf::Row{"dos", id});
}
