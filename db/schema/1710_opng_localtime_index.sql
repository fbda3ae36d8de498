-- The documents' change time: each register window that opens or refreshes
-- over the documents asks for the newest change (MAX(`localtime`)) to read
-- later only the rows changed since; without an index that read went
-- through every header (seconds at a million documents), with it the server
-- answers from the index's last entry.
ALTER TABLE opng ADD INDEX IF NOT EXISTS ix_opng_localtime (`localtime`);
