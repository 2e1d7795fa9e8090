/*
 * Turns any caught value into text by rethrowing it and catching Failure first, then other
 * std::exception types, then anything else.
 */
#include "platform/sys/Failure.h"

namespace pf {

std::string describe(const std::exception_ptr& error)
{
    // An empty pointer has nothing to rethrow, so it is reported as "null".
    if (!error)
        return "null";
    try {
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        return failure.text();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace pf
