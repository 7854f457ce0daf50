/*
 * Prints the app's name and exits, without starting the app.
 */
#include <cstdio>

int main() {
    std::puts("Brioluz");
    return 0;
}
