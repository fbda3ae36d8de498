-- The sub-kind of an order (its type within the kind), by which the print
-- scenario linked to the order's kind is chosen as for documents.
ALTER TABLE zmng ADD COLUMN IF NOT EXISTS `rodzaj_typ` INT NOT NULL DEFAULT 0;
