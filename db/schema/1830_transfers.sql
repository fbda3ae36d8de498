-- The own bank account a document's transfer went through holds the
-- account's number (banki.Idn), which does not fit a tiny integer.
ALTER TABLE opng MODIFY COLUMN `wyslano_przelew` INT NOT NULL DEFAULT 0;
