#pragma once

// The desk's part of the data check: what the desk's strip and the structure
// tab's information read of the town's data beyond what a district's start
// shows. Each problem goes to the asset problems' listener; the game never
// calls this.

// The desk texts they read, the titles and names of the rows they show, the
// calendar page of every level's days (and the sandbox's), and goal texts
// whose placeholders their goals fill.
void CheckDeskData();
