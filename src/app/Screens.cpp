/*
 * Keeps one copy of the screen table: use stores it and points table there, and resetState clears
 * both.
 */
#include "app/Screens.h"

#include "platform/sys/Failure.h"

namespace {
Screens current;
}

const Screens& Screens::get()
{
    if (table == nullptr)
        throw pf::Failure("Screens: no screen table in use");
    return *table;
}

void Screens::use(const Screens& screens)
{
    current = screens;
    table = &current;
}

void Screens::resetState()
{
    current = Screens{};
    table = nullptr;
}
