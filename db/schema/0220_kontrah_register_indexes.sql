-- The counterparty register joins the first town of the counterparty's town
-- name for its country: the name, the country and the key in one index, so
-- the join reads no town row.
ALTER TABLE Miasta ADD INDEX IF NOT EXISTS ix_Miasta_NazwaMiasta_kraj (NazwaMiasta, IdnKraju);
