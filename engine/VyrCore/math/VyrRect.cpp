// VyrRect: the int and float instances, so their virtual tables live in the engine library.
#include "engine/VyrCore/math/VyrRect.h"

template class VyrRect<int>;
template class VyrRect<float>;
