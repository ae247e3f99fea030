// KickParameterFactory: the defaults of the optional operations.
#include "game/gameplay/kick/KickParameterFactory.h"

void KickParameterFactory::CurveBall(Simulation&, Ball&, const VyrVector3&, const VyrVector3&,
                                     const VyrVector3&, float) {}

void KickParameterFactory::KickFinished(Ball&) {}
