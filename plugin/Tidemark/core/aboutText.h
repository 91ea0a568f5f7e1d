// The about box's version number and build date.
#pragma once
