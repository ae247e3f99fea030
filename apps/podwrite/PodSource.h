// PodSource: the text form from which the asset build generates a model. Statements, one per line
// (names are single words; every setting is optional unless shown):
//
//   frames <count>
//   background r,g,b            ambient r,g,b
//   material <name> texture=<file.png> opacity= ambient=r,g,b diffuse=r,g,b specular=r,g,b shininess=
//   mesh <name> box size=x,y,z
//   mesh <name> sphere radius= rings= segments=
//   mesh <name> cylinder radius= length= segments= axis=0|1|2
//   mesh <name> grid width= height= columns= rows=
//   mesh <name> disc radius= segments=
//   camera <name> fov= near= far= target=<node>
//   node <name> mesh=<mesh> | camera=<camera>  material= parent=<node> position= rotation=x,y,z,w scale=
//   animate <node> position|scale linear from=x,y,z to=x,y,z
//   animate <node> position|scale wave base=x,y,z amplitude=x,y,z cycles=
//   animate <node> rotation spin axis=x,y,z turns=
//   animate <node> rotation swing axis=x,y,z degrees= cycles=
//   animate <camera> fov linear from= to=      animate <camera> fov wave base= amplitude= cycles=
//
// Tracks hold one value per frame. Nodes are written mesh nodes first, then cameras, then the
// rest, each group in statement order; textures are numbered in order of first use.
#pragma once

#include <string>

#include "apps/podwrite/PodScene.h"

class PodSource {
 public:
  PodSource() = delete;

  // False with `error` ("line N: ...") for a malformed statement or an unknown name.
  static bool Parse(const std::string& text, PodScene& scene, std::string& error);
};
