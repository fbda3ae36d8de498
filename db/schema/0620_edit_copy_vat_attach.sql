-- The copy's VAT table as the user may type it: the amounts in the
-- document's currency and what was typed last (Fixed: 0 the row follows the
-- positions; 1 a currency amount was typed, the PLN amounts follow it at the
-- document's rate; 2 a PLN amount was typed, the row stays as typed). The
-- server completes each row from what its Fixed names (_ng_e_totals).
ALTER TABLE opng_vat_e
  ADD COLUMN IF NOT EXISTS NettoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS VatWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS BruttoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Fixed TINYINT NOT NULL DEFAULT 0;

-- The warehouse documents' positions an invoice took over, found by the
-- invoice (its copy's start and apply).
ALTER TABLE oppo ADD INDEX IF NOT EXISTS ix_oppo_idnwz_guid (idnwz_guid);
