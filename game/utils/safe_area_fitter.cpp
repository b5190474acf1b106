#include "game/utils/safe_area_fitter.hpp"
