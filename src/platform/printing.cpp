#include "platform/printing.h"

namespace platform {

namespace {

class NoPrinting final : public Printing
{
public:
    std::unique_ptr<PageSurface> open() override { return nullptr; }
};

std::unique_ptr<Printing> &slot()
{
    static std::unique_ptr<Printing> service = std::make_unique<NoPrinting>();
    return service;
}

} // namespace

Printing &printing()
{
    return *slot();
}

void install(std::unique_ptr<Printing> s)
{
    slot() = std::move(s);
}

} // namespace platform
