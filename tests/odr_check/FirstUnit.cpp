// One of two units that each define shelf::Row: here with the id first.
#include <string>

namespace shelf {
struct Row {
    int id;
    std::string text;
};
int rowWeight(const Row& row) {
    return row.id + static_cast<int>(row.text.size());
}
}  // namespace shelf

int secondUnitWeight(int id);

int main() {
    const shelf::Row row{1, "uno"};
    return shelf::rowWeight(row) + secondUnitWeight(2) > 0 ? 0 : 1;
}
