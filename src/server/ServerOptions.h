#pragma once

namespace Torvane::InstanceServer {

// The server's tuning, in seconds and metres. A server keeps its own copy from its start, for all its threads.
struct ServerOptions {
    float ServerTimerRate = 0.5f;
    // How long a session may be silent: in a game, outside one, and while it loads a scene.
    int ActivePlayerDisconnectionTimeout = 60;
    int IdlePlayerDisconnectionTimeout = 60;
    int TransactionPauseDisconnectionTimeout = 3600;
    // How long a room lasts without any activity.
    int EmptyRoomLifetime = 5;
    // The most sessions at once; negative for no limit.
    int MaxCCU = -1;
    float InterestsZonesUpdateRate = 0.1f;
    float PlayerInterestsZoneRadius = 250;
    // The wished size of a cell of the interest grid.
    float InterestsZoneDensity = 150;
    // What one room's buffered calls may take on the wire, all together, for each of its places. Deaths and comebacks
    // keep the most: a ten-minute deathmatch keeps some 8 kB for each of sixteen players, 12 kB for each of
    // sixty-four; the other modes keep less.
    int MaxBufferedCallsBytesPerPlayer = 128 << 10;
    // How many remote calls, and how many bytes of them, one member may send in any second, for each of the room's
    // places; the room passes on none past that. The master client sends for all the bots too, and sends the most: in
    // long matches of sixteen places at most 368 calls of 34 kB in a second, some 23 calls and 2 kB for each place.
    int MaxCallsPerSecondPerPlace = 200;
    int MaxCallBytesPerSecondPerPlace = 16 << 10;
};

} // namespace Torvane::InstanceServer
