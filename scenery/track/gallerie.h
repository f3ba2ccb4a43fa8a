#pragma once
// Tunnels seen from the line.
namespace vardomix {

// At a boundary metre (metro_disegno) whose nearer section is covered: the tunnel interior.
void galleria_prospettiva();

}  // namespace vardomix
