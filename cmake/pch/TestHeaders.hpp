// The module headers plus GoogleTest and GoogleMock, compiled once for every test program.
#pragma once

#include "cmake/pch/ModuleHeaders.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
