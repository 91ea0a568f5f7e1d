#include "aboutText.h"
