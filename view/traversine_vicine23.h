#pragma once
// Near sleepers of the station layouts 23 (2360), bu2 (bu260) and bu1 while the train runs
// slowly: from 23 m to 11 m ahead, two quadrilaterals per metre for each of up to four tracks,
// then the distant sleeper bands. Inside the station the side track swings out to −10 m
// (65 m ramps, or 160 m from 50 m outside with route kind 4); with traversine_binario_unico
// set, tracks 2 and 4 fall on tracks 1 and 3 (single-track stations).
namespace vardomix {

void traversine_vicine23();

}  // namespace vardomix
