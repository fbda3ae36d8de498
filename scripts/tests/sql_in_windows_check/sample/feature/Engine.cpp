// The engine holds its statements.
void TEngine::load() { Work().OpenQuery(u"SELECT * FROM towr"_s); }
