-- A database made before attachments were indexed by their table first:
-- counting one table's attachments per key read every attachment's entry.
ALTER TABLE dokumenty ADD INDEX IF NOT EXISTS ix_dokumenty_tabela_klucz (Tabela, Klucz),
  DROP INDEX IF EXISTS ix_dokumenty_klucz;
