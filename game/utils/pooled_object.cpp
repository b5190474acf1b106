#include "game/utils/pooled_object.hpp"
