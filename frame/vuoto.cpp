// Placeholder so the core library exists before its first subsystem lands.
