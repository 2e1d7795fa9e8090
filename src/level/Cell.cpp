#include "level/Cell.h"

std::string cellParticleSystem(const CellType& type) {
    std::string name(type.name());
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}
