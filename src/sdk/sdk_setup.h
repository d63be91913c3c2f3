#pragma once

namespace tf {

class Application;

/// Registers the classes that the stand-ins' card templates use with the field table.
void RegisterSdkTypes();

/// Gives the application both SDKs as services (`PublisherSdk`, `ChannelSdk`) and the
/// `CardDesk` their cards go through. Here they are the local stand-ins: they answer from
/// services.json in the data folder and record their calls in events.jsonl beside it; without a
/// data folder they answer with the defaults and record nothing. A services.json that cannot be
/// used is told on stderr.
void InstallSdk(Application& application);

/// From now on the stand-ins' cards are drawn over the game and answered by the player's touches
/// (a game with a window); without this they are answered headless.
void PresentCardsOnScreen(Application& application);

}  // namespace tf
