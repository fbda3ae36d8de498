-- A continuous service ("Usługa ciągła" of the classic document window,
-- sales documents): 1 marks a sale of a service delivered over a period.
-- The edit copy's header takes it over with every column of opng.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `usluga_ciagla` TINYINT NOT NULL DEFAULT 0;
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `usluga_ciagla` TINYINT NOT NULL DEFAULT 0;
