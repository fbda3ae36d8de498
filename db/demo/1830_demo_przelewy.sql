-- The demo firm's bank account exports its transfers in the Elixir-O
-- format, the file named by the time of the export; the main supplier's
-- account is its transfer account.
UPDATE banki SET EPrzelew_DLLName = 'elixir', EPrzelew_FileName = 'przelewy_%t.txt'
 WHERE Idn = 1 AND EPrzelew_DLLName = '-';
UPDATE rachbankowe SET rodzaj = 1 WHERE GUID = '{D1530000-0000-4000-8000-000000000001}' AND rodzaj = 0;
