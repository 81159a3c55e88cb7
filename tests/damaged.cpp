#include "damaged.h"
