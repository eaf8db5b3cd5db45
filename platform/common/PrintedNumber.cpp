#include "platform/common/PrintedNumber.h"

namespace kiv {

std::string PrintedNumber(std::int32_t number) {
    const std::int64_t wide = number;  // INT32_MIN has no positive int32
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    return (number < 0 ? "-" : " ") + digits + " ";
}

}  // namespace kiv
