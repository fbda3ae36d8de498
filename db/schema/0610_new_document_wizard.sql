-- The new-document wizard's record: the calculation version the wizard
-- chose for the document (written with its group).
ALTER TABLE ng_e_rec ADD COLUMN IF NOT EXISTS i_calc_ver VARCHAR(10) NOT NULL DEFAULT '';
