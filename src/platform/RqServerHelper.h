#pragma once
// The game's side of the operating server. Asking for the operating switches comes with the server
// client; until then logging in asks nothing.
class RqServerHelper {
public:
    // Once the first scene has loaded. Nothing to ask yet.
    static void Login() {}
};
