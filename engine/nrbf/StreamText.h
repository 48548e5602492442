#pragma once
// A plain listing of a stream's records, for debugging and `nrbf-dump --records`.
#include <string>

#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
std::string DescribeStream(const Stream& s);
}
