#pragma once

namespace tf {

class Application;

/// Gives the application both SDKs as services (`PublisherSdk`, `ChannelSdk`) and the
/// `CardDesk` their cards go through. Here they are the local stand-ins: they answer from
/// services.json in the data folder and record their calls in events.jsonl beside it; without a
/// data folder they answer with the defaults and record nothing. A services.json that cannot be
/// used is told on stderr.
void InstallSdk(Application& application);

}  // namespace tf
